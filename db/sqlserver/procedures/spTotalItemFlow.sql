-- Movement of every item over a period at the shops and godowns asked for, on SQL Server: the rows of
-- procedures/spTotalItemFlow.sql. Dates arrive as yyyy-mm-dd or yyyymmdd. Only the movements from the first
-- day on are read (through the date index): the stock at the end of the period is what the locations hold
-- now (the stock tables) less what moved after the period, and the stock before it is that less what moved
-- during it.
CREATE OR ALTER FUNCTION hqreports.spTotalItemFlow(
    @intItemID nvarchar(4000), @strBrandID nvarchar(4000), @strCategoryId nvarchar(4000),
    @strFromDate nvarchar(4000), @strGodownId nvarchar(4000), @strShopId nvarchar(4000),
    @strToDate nvarchar(4000))
RETURNS TABLE
AS
RETURN
WITH period(FirstDay, LastDay) AS (
    SELECT TRY_CAST(NULLIF(@strFromDate, '') AS date), TRY_CAST(NULLIF(@strToDate, '') AS date)
),
places(Kind, PlaceID) AS (
    SELECT 'S', ShopID FROM aShops
    WHERE coalesce(@strShopId, '') = ''
       OR ',' + replace(@strShopId, ' ', '') + ',' LIKE '%,' + CAST(ShopID AS varchar(12)) + ',%'
    UNION ALL
    SELECT 'G', GodownID FROM aGodown
    WHERE coalesce(@strGodownId, '') = ''
       OR ',' + replace(@strGodownId, ' ', '') + ',' LIKE '%,' + CAST(GodownID AS varchar(12)) + ',%'
),
items AS (
    SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, c.CategoryNameDescription, i.Active
    FROM aItem i
    JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
    WHERE (coalesce(@strCategoryId, '') = ''
           OR ',' + replace(@strCategoryId, ' ', '') + ',' LIKE '%,' + CAST(i.ItemCategoryID AS varchar(12)) + ',%')
      AND (coalesce(TRY_CAST(@intItemID AS int), 0) = 0 OR i.ItemID = TRY_CAST(@intItemID AS int))
      AND (coalesce(@strBrandID, '') = ''
           OR i.Brand IN (SELECT b.BrandName FROM aBrandMaster b
                          WHERE ',' + replace(@strBrandID, ' ', '') + ',' LIKE '%,' + CAST(b.BrandID AS varchar(12)) + ',%'))
),
held AS (
    SELECT st.gsItemID AS ItemID, sum(st.gsStock) AS Qty, sum(st.gsStock * st.gsCost) AS Value
    FROM MOiGodownStock st JOIN places p ON p.Kind = 'G' AND p.PlaceID = st.gsGodownID
    GROUP BY st.gsItemID
    UNION ALL
    SELECT st.ItemID, sum(st.Stock), sum(st.Stock * st.Cost)
    FROM MOsShopStock st JOIN places p ON p.Kind = 'S' AND p.PlaceID = st.ShopID
    GROUP BY st.ItemID
),
now AS (SELECT ItemID, sum(Qty) AS Qty, sum(Value) AS Value FROM held GROUP BY ItemID),
since AS (
    SELECT m.ItemID,
           sum(CASE WHEN m.MovementDate <= pd.LastDay THEN m.QtyIn - m.QtyOut ELSE 0 END) AS PeriodQty,
           sum(CASE WHEN m.MovementDate <= pd.LastDay AND m.MovementType IN ('OPN', 'RCV') THEN m.QtyIn ELSE 0 END)
               AS ReceivedQty,
           sum(CASE WHEN m.MovementDate <= pd.LastDay AND m.MovementType = 'SAL' THEN m.QtyOut ELSE 0 END) AS SoldQty,
           sum(CASE WHEN m.MovementDate <= pd.LastDay AND m.MovementType = 'RET' THEN m.QtyIn ELSE 0 END) AS ReturnedQty,
           sum(CASE WHEN m.MovementDate <= pd.LastDay AND m.MovementType = 'TIN' THEN m.QtyIn ELSE 0 END)
               AS TransferInQty,
           sum(CASE WHEN m.MovementDate <= pd.LastDay AND m.MovementType = 'TOU' THEN m.QtyOut ELSE 0 END)
               AS TransferOutQty,
           sum(CASE WHEN m.MovementDate <= pd.LastDay AND m.MovementType IN ('ISS', 'ADJ') THEN m.QtyIn - m.QtyOut
                    ELSE 0 END) AS AdjustedQty,
           sum(CASE WHEN m.MovementDate > pd.LastDay THEN m.QtyIn - m.QtyOut ELSE 0 END) AS LaterQty,
           sum(CASE WHEN m.MovementDate > pd.LastDay THEN (m.QtyIn - m.QtyOut) * m.UnitCost ELSE 0 END) AS LaterValue
    FROM period pd CROSS JOIN aStockMovement m
    JOIN places p ON (p.Kind = 'G' AND p.PlaceID = m.GodownID) OR (p.Kind = 'S' AND p.PlaceID = m.ShopID)
    WHERE m.MovementDate >= pd.FirstDay
    GROUP BY m.ItemID
)
SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, i.CategoryNameDescription, i.Active,
       n.Qty - coalesce(s.LaterQty, 0) - coalesce(s.PeriodQty, 0) AS OpeningQty,
       coalesce(s.ReceivedQty, 0) AS ReceivedQty, coalesce(s.SoldQty, 0) AS SoldQty,
       coalesce(s.ReturnedQty, 0) AS ReturnedQty, coalesce(s.TransferInQty, 0) AS TransferInQty,
       coalesce(s.TransferOutQty, 0) AS TransferOutQty, coalesce(s.AdjustedQty, 0) AS AdjustedQty,
       n.Qty - coalesce(s.LaterQty, 0) AS ClosingQty,
       n.Value - coalesce(s.LaterValue, 0) AS ClosingValue
FROM items i
CROSS JOIN period pd
JOIN now n ON n.ItemID = i.ItemID
LEFT JOIN since s ON s.ItemID = i.ItemID
WHERE EXISTS (SELECT 1 FROM aStockMovement x
              JOIN places p ON (p.Kind = 'G' AND p.PlaceID = x.GodownID) OR (p.Kind = 'S' AND p.PlaceID = x.ShopID)
              WHERE x.ItemID = i.ItemID AND x.MovementDate <= pd.LastDay);
GO
