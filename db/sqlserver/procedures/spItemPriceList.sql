-- Prices of the company's items (or of the items one shop sells, at the shop's price and discount), with
-- their stock, on SQL Server: the rows of procedures/spItemPriceList.sql. @strBrand is a brand name or the
-- group's brand list " in ['A','B']". The department tree is followed at most 64 levels deep.
CREATE OR ALTER FUNCTION hqreports.spItemPriceList(
    @Intactive nvarchar(4000), @IntCompId nvarchar(4000), @IntDeptId nvarchar(4000),
    @IntItemID nvarchar(4000), @IntShopId nvarchar(4000), @IntStock nvarchar(4000), @strBrand nvarchar(4000),
    @strItemCate nvarchar(4000))
RETURNS TABLE
AS
RETURN
WITH dept(id, depth) AS (
    SELECT DepartmentID, 0 FROM aDepartmentMaster WHERE DepartmentID = coalesce(TRY_CAST(@IntDeptId AS int), 0)
    UNION ALL
    SELECT d.DepartmentID, dept.depth + 1 FROM aDepartmentMaster d JOIN dept ON d.ParentDepartmentID = dept.id
    WHERE dept.depth < 64
),
priced AS (
    SELECT CAST(NULL AS int) AS ShopID, i.ItemID, i.SellingPrice, 0 AS DiscountPercent, t.Stock
    FROM aItem i JOIN vwSellingTotalStockWithNegative t ON t.ItemID = i.ItemID
    WHERE coalesce(TRY_CAST(@IntShopId AS int), 0) = 0 AND i.CompanyID = TRY_CAST(@IntCompId AS int)
      AND (coalesce(TRY_CAST(@IntDeptId AS int), 0) <= 0
           OR i.ItemID IN (SELECT ItemID FROM vwDepWiseItems WHERE DepartmentID IN (SELECT id FROM dept)))
    UNION ALL
    SELECT q.ShopID, q.ItemID, q.SellingPrice, d.DiscountPercent, q.Stock
    FROM vwInquiryShopStock q JOIN aShopItemDetail d ON d.ShopID = q.ShopID AND d.ItemID = q.ItemID
    WHERE coalesce(TRY_CAST(@IntShopId AS int), 0) > 0 AND q.ShopID = TRY_CAST(@IntShopId AS int)
)
SELECT p.ShopID, i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.Part_Code, i.ItemCategoryID,
       c.CategoryNameDescription, i.Active, i.CostPrice, p.SellingPrice, p.DiscountPercent,
       round(CAST(p.SellingPrice AS float) * (100 - p.DiscountPercent) / 100, 2) AS NetPrice, p.Stock
FROM priced p
JOIN aItem i ON i.ItemID = p.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
WHERE (coalesce(@strItemCate, '') = ''
       OR ',' + replace(@strItemCate, ' ', '') + ',' LIKE '%,' + CAST(i.ItemCategoryID AS varchar(12)) + ',%')
  AND (coalesce(TRY_CAST(@IntItemID AS int), 0) = 0 OR i.ItemID = TRY_CAST(@IntItemID AS int))
  AND (coalesce(TRY_CAST(@Intactive AS int), 0) = 0 OR i.Active = 1)
  AND (coalesce(TRY_CAST(@IntStock AS int), 0) = 0 OR p.Stock > 0)
  AND (ltrim(rtrim(coalesce(@strBrand, ''))) = ''
       OR (ltrim(@strBrand) LIKE 'in [[]%' AND charindex('''' + replace(i.Brand, '''', '''''') + '''', @strBrand) > 0)
       OR (ltrim(@strBrand) NOT LIKE 'in [[]%' AND i.Brand = ltrim(rtrim(@strBrand))));
GO
